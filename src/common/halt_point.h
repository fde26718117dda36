#pragma once

// Named steps of the work that a kill or a power cut must not leave
// unexplained (a backup's renames, a restore's commits), or where other
// desks must be able to go on working. A test halts the program the first
// time it reaches one of them: PATHLAB_KILL_AT naming the step ends the
// process there at once, as a power cut would; PATHLAB_STOP_AT stops it there
// until it is told to go on (SIGCONT), as a desk that stalls would.
// Otherwise reaching a step does nothing.
namespace halt_point {

void reached(const char *step);

} // namespace halt_point
