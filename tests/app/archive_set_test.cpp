// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/archive_set.h"

#include <gtest/gtest.h>

#include "app/data_names.h"
#include "resources/bind_writer.h"
#include "resources/name_table.h"
#include "resources/recording_reporter.h"
#include "support/scratch_folder.h"

namespace {

// Checks the loading of a data folder: a set of archives opened by names in mixed case, and an
// optional name file that is either taken or refused. Both tests use a scratch folder on disk and
// count the problems through a recording reporter.
TEST(ArchiveSetTest, OpensEveryArchiveWhateverTheCaseOfItsName) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "bindData");
    std::vector<std::string> files = {"back.BID", "objcg.bid", "OBJTXT.bid", "parts.bid"};
    for (int slot = 0; slot < 12; ++slot)
        files.push_back("cg" + std::to_string(slot / 10) + std::to_string(slot % 10) + ".bid");
    for (const std::string& file : files) {
        // Each archive holds one entry, named like its file and one byte long, so a length of 1
        // below proves that the right file was opened in its slot.
        ASSERT_TRUE(WriteBindArchive(folder / ("bindData/" + file), {{file, {1}}}, false));
    }
    RecordingReporter reporter;
    ArchiveSet archives(&reporter);
    // Seen.bid is missing: reported once, and that reader stays empty.
    EXPECT_FALSE(archives.OpenAll(folder.path()));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_FALSE(archives.seenArchive.IsOpen());
    EXPECT_EQ(archives.cgArchives[11].FindLength("CG11.BID"), 1);
    EXPECT_EQ(archives.backArchive.FindLength("back.bid"), 1);
    EXPECT_EQ(archives.partsArchive.FindLength("parts.bid"), 1);
}

TEST(DataNamesTest, TakesAValidFileAndReportsARefusedOne) {
    ScratchFolder folder;
    RecordingReporter reporter;
    NameTable names;
    EXPECT_TRUE(LoadDataFolderNames(folder.path(), names, reporter));  // no file: built-in
    EXPECT_TRUE(reporter.messages.empty());

    folder.write("names.txt", "only one line\r\n");
    EXPECT_FALSE(LoadDataFolderNames(folder.path(), names, reporter));
    EXPECT_EQ(reporter.messages.size(), 1u);
    // A refused file leaves the built-in names in place, as the comparison with a fresh table
    // shows.
    EXPECT_EQ(names.Name(0), NameTable().Name(0));
}

}  // namespace
