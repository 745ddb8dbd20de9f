/*
 * Stores the municipal and QM mode flags in two process-wide atomics that these four functions
 * read and set.
 */
#include "vizadu/params/program_mode.h"

#include <atomic>

namespace vizadu {
namespace {
std::atomic<bool> g_nmc{false};
std::atomic<bool> g_qm{false};
}  // namespace

bool IsNMC() { return g_nmc.load(); }
void SetNMC(bool on) { g_nmc.store(on); }
bool IsQMMode() { return g_qm.load(); }
void SetQMMode(bool on) { g_qm.store(on); }

}  // namespace vizadu
