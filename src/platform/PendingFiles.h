#pragma once
// The temporary files the careful save (SafeFile.h) is writing now, by name, so that a
// process end that cannot wait for their writers (the termination watchdog, from its own
// thread while the window's thread is blocked) removes them: only whole files stay.
// Fixed slots, no allocation and no lock: `removeAll` is async-signal-safe.

namespace plat::pendingFiles {

// Takes a slot before the file is created, so that a process end in between waits for the
// name instead of missing the file; -1 when every slot is taken (the file is then removed by
// its writer only).
int reserve();
// The created file's name into its slot; nullptr when nothing was created. False when the
// slot is free again (nothing created, or a name too long to keep).
bool fill(int slot, const char* path);
// Gives the slot back before its file is renamed or removed; false when the process end has
// taken the file (it is being removed and must not be put in place).
bool release(int slot);
// Removes every registered file and keeps the slots, so that no writer renames them after.
// Waits a moment for files being created.
void removeAll();

}  // namespace plat::pendingFiles
