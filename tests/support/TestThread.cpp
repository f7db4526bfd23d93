/*
 * The body starts at construction, and its end raises mFinished. Join, which the destructor also
 * runs, calls the stop function first and then waits for that signal before joining.
 */
#include "tests/support/TestThread.h"

#include <cstdio>
#include <cstdlib>

TestThread::TestThread(const char* name, std::function<void()> body, std::function<void()> stop)
    : mName(name),
      mStop(std::move(stop)),
      mThread([this, body = std::move(body)] {
          body();
          mFinished.Raise();
      })
{
}

TestThread::~TestThread()
{
    Join();
}

void TestThread::Join()
{
    // A thread already joined returns here, so the destructor's Join after an explicit one neither
    // stops nor waits again.
    if (!mThread.joinable())
        return;
    mStop();
    const ::testing::AssertionResult finished = mFinished.Wait(mName);
    if (!finished)
    {
        std::fprintf(stderr, "%s\n", finished.message());
        std::fflush(stderr);
        std::abort();
    }
    mThread.join();
}
