// Per-move bookkeeping: recording moves, five detection, reviews of axes and planes, reach.
#include "model/Game.h"
