#pragma once

// Lets what is queued run, and what that queues in turn, a few rounds deep:
// the posted events, queued calls and zero-time timers of a window's
// reaction, without waiting on the clock. For a test that checks that
// something did not happen, or that a queued step ran.
void runQueuedEvents();
