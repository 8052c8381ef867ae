#pragma once
// The temporary files the careful save (SafeFile.h) is writing now, by name, so that a
// process end that cannot wait for their writers (the termination watchdog, from its own
// thread while the window's thread is blocked) removes them: only whole files stay.
// Fixed slots, no allocation and no lock: `removeAll` is async-signal-safe.
//
// A writer holds its slot from before the file is created until the file has left its
// temporary name (renamed over its target, or removed); `removeAll` takes every slot, so
// once it has begun no save creates a file any more.

namespace plat::pendingFiles {

// The longest name a slot keeps, terminating zero included.
constexpr int kMaxPath = 4096;

// Takes a slot before the file is created, so that a process end in between waits for the
// name instead of missing the file; -1 when every slot is busy (the save must then create
// nothing). Once `removeAll` has begun, does not return: the thread waits for the end.
int reserve();
// The created file's name into its slot; nullptr when nothing was created (the slot is free
// again). The name is shorter than kMaxPath.
void fill(int slot, const char* path);
// Gives the slot back once its file no longer bears its temporary name.
void release(int slot);
// Whether `removeAll` has begun: a temporary file may have been removed under its writer.
bool ending();
// Waits for the end of the process (a thread whose file was taken by `removeAll`).
[[noreturn]] void waitForEnd();
// Marks the end as begun, removes every registered file and takes every slot, so that no
// save creates a file after it. Waits a moment for files being created.
void removeAll();

}  // namespace plat::pendingFiles
