/*
 * Maps the errno of a failed file call to the error number shown; any errno not listed becomes a
 * device I/O error.
 */
#include "base/errors.h"

#include <cerrno>

namespace korva {

int error_number_for_errno(int errno_value) {
  switch (errno_value) {
    case ENOENT: return err_file_not_found;
    case ENOSPC:
    case EDQUOT: return err_disk_full;
    case EACCES:
    case EPERM:
    case EROFS: return err_permission_denied;
    case ENAMETOOLONG:
    case EINVAL: return err_bad_file_name;
    case ENOTDIR: return err_path_not_found;
    case EISDIR: return err_path_access;
    default: return err_device_io;
  }
}

}  // namespace korva
