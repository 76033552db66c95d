#include <map>

#include "resources/Resources.h"

namespace res {

void AddPlayerDialogs(std::map<int, DialogTemplate>& /*m*/) {}

}  // namespace res
