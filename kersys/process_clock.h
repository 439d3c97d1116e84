// Process clock: CPU times of the process and wall-clock time since the
// first clock reading, and the time left against the run's time limit.
#pragma once

// t[0] user CPU, t[1] system CPU (seconds), t[2] elapsed wall-clock seconds
// since the first call in the process.
void uttcsm(double* t);
// Remaining time: the option "tpmax" minus the elapsed time; negative once
// the limit is passed.
void uttrst(double& remaining);
