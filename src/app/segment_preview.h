#pragma once

#include <string>
#include <string_view>

class CPictApp;

// Starts one segment of a character's day script in the message window, as the day
// flow starts the segments its sections name: the day's script loaded, the protagonist
// and the character as the actors, the first step posted. Scenario authors use it to
// watch a segment on its own. The day becomes the game's current day.
//
// character is 0..11 and day 0..27; segment is the name on its header line (CP932).
// False, with why (UTF-8), when the title screen still shows, or the day's script or
// the segment is missing.
bool PreviewSegment(CPictApp& app, int character, int day, std::string_view segment,
                    std::string& why);
