// The processes of a launch: every program that the launcher starts, and
// every program that those start in turn, belong to the launch, so that
// none of them can go on writing in the game's folder once the launcher is
// gone. One file per system.
#ifndef AMBERSHORE_PLATFORM_LAUNCH_JOB_H_
#define AMBERSHORE_PLATFORM_LAUNCH_JOB_H_

#ifdef _WIN32
// Puts the launcher in a job object that ends every process in it when the
// launcher ends, however it ends. Every process that the launcher starts
// from then on is born in the job. Done once, before the first program
// starts; a failure is said once on standard error, and programs then run
// outside a job.
void joinLauncherJob();
#endif

#endif  // AMBERSHORE_PLATFORM_LAUNCH_JOB_H_
