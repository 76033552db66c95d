#include <map>

#include "resources/Resources.h"

namespace res {

void AddWindowDialogs(std::map<int, DialogTemplate>& /*m*/) {}

}  // namespace res
