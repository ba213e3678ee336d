#include "demo_output.h"

namespace demo {

bool addSounds(DemoOutput& out, const std::filesystem::path& contentDir) {
    (void)out;
    (void)contentDir;
    return true;
}

}  // namespace demo
