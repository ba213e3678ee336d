#include "demo_output.h"

namespace demo {

bool addScenario(DemoOutput&, const std::filesystem::path&) { return true; }

}  // namespace demo
