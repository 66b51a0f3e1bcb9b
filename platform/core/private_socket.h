#pragma once
// What keeps a local socket between the processes of one user private to
// that user: the folder that holds it, which nobody else may enter or fill,
// and the process at the other end, which must run as the same user. Another
// user could otherwise create the socket first and receive every request.

#include <sys/types.h>

#include <string>

// Whether `path` is a folder private to `owner`: lstat shows a directory (a
// symbolic link does not count, even to such a directory) owned by `owner`
// with the mode exactly 0700.
bool IsPrivateFolder(const std::string& path, uid_t owner);

// Creates `path` with the mode 0700 (whatever the umask) when nothing exists
// there, then answers IsPrivateFolder. Something that exists is never
// changed: a folder that fails the check is not to be used.
bool MakePrivateFolder(const std::string& path, uid_t owner);

// Whether the process at the other end of the connected local socket `fd`
// runs as `uid` (its credentials when it connected or began to listen).
bool PeerIsUser(int fd, uid_t uid);
