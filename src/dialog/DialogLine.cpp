/*
 * Works out how long a clip plays at a given pitch.
 */
#include "dialog/DialogLine.h"

namespace jm {

// 3 s at pitch 1.5 last 2 s; a pitch of 0 or less leaves the duration as it is.
float DialogLine::DurationAt(float pitch) const { return pitch > 0.0f ? duration / pitch : duration; }

}  // namespace jm
