#include "platform/PendingFiles.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace plat::pendingFiles {

namespace {

// Free; reserved while its file is created; holding the file's name; taken by the process end.
enum Estado : int { Livre, Criando, Registrado, Tomado };

constexpr int kSlots = 16;
// How long the process end waits for files being created (a creation is a single call).
constexpr int kEsperaCriacaoMs = 200;

struct Slot {
    std::atomic<int> estado{Livre};
    char caminho[kMaxPath];
};

Slot slots[kSlots];
std::atomic<bool> encerrando{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

}  // namespace

int reserve() {
    for (int i = 0; i < kSlots; ++i) {
        int livre = Livre;
        if (!slots[i].estado.compare_exchange_strong(livre, Criando)) continue;
        // `removeAll` began before this slot was taken: it waits for the slot to be free again
        // and takes it; no file is created.
        if (encerrando.load()) {
            slots[i].estado.store(Livre);
            waitForEnd();
        }
        return i;
    }
    // Every slot taken by `removeAll`, or busy with other saves.
    if (encerrando.load()) waitForEnd();
    return -1;
}

void fill(int slot, const char* path) {
    if (slot < 0) return;
    if (!path) {
        slots[slot].estado.store(Livre);
        return;
    }
    std::strncpy(slots[slot].caminho, path, kMaxPath - 1);
    slots[slot].caminho[kMaxPath - 1] = '\0';
    slots[slot].estado.store(Registrado);
}

void release(int slot) {
    if (slot < 0) return;
    // A slot taken by `removeAll` stays taken.
    int registrado = Registrado;
    slots[slot].estado.compare_exchange_strong(registrado, Livre);
}

bool ending() {
    return encerrando.load();
}

void waitForEnd() {
    for (;;) ::pause();
}

void removeAll() {
    encerrando.store(true);
    const timespec ms{0, 1000000};
    for (int espera = 0;; ++espera) {
        bool criando = false;
        for (Slot& s : slots) {
            // A free slot is taken so that nobody reserves it; a registered one is taken and its
            // file removed; one being created is looked at again.
            int e = s.estado.load();
            while (e != Tomado && e != Criando && !s.estado.compare_exchange_strong(e, Tomado)) {
            }
            if (e == Registrado) ::unlink(s.caminho);
            criando = criando || e == Criando;
        }
        if (!criando || espera >= kEsperaCriacaoMs) break;
        ::nanosleep(&ms, nullptr);
    }
}

}  // namespace plat::pendingFiles
