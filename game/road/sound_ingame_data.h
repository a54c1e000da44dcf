#pragma once
// One audio event of the in-run emitter set: how many emitters to make up front, and whether
// more may be made when they are all busy.
#include <string>

namespace Harbix::Gildrun {

struct SoundIngameData {
    std::string Event;  // audio event path; empty entries are ignored
    int NumberPreload = 0;
    bool AllowInstantiateMore = true;
};

}  // namespace Harbix::Gildrun
