// `kelmora-brain review FILE.psq [--ms N] [--second]`: the review of a recorded game, one line
// a mark, so that any record can be reviewed and the marks checked from outside.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace review {

// The arguments after "review"; the marks go to out, faults to err. The exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace review
