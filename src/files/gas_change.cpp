/*
 * Rereads the gas data file, taking `otherwise` when none exists, and applies a caller's change to
 * it under a file lock, saving only when the change reports one.
 */
#include "files/gas_change.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/file_lock.h"
#include "files/gas_file.h"

namespace korva {

GasTable reread_gas_database(const std::string& path, const GasTable& otherwise) {
  struct stat st {};
  // Only a missing file falls back; any other stat failure still goes on to the load.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return otherwise;
  GasTable table;
  load_gas_database(table, path);
  return table;
}

GasTable change_gas_database(const std::string& path, const GasTable& otherwise,
                             const std::function<bool(GasTable&)>& change, int lock_wait_ms) {
  const FileLock lock(path, path, lock_wait_ms);
  GasTable table = reread_gas_database(path, otherwise);
  if (change(table)) save_gas_database(table, path);
  return table;
}

}  // namespace korva
