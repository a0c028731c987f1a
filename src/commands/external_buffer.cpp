#include "commands/external_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "commands/key_action.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"
#include "overlay/text_item.h"

namespace tvl::commands {

namespace {

uint8_t LoadLength(uint8_t* memory) {
  return std::atomic_ref<uint8_t>(memory[0]).load(std::memory_order_acquire);
}

void StoreLength(uint8_t* memory, uint8_t n) {
  std::atomic_ref<uint8_t>(memory[0]).store(n, std::memory_order_release);
}

// An exclusive lock on the whole object, owned by this open file description.
bool LockWhole(int fd) {
  struct flock lk {};
  lk.l_type = F_WRLCK;
  lk.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lk) == 0;
}

// Only a buffer of this user that nobody else may open is trusted.
bool Trusted(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
         (st.st_size >= kExternalBufferBytes || ::ftruncate(fd, kExternalBufferBytes) == 0);
}

// True when `name` still names the object open on fd (its clock may have removed it).
bool StillNamed(int fd, const std::string& name) {
  const int again = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (again < 0) return false;
  struct stat a {
  }, b{};
  const bool same = ::fstat(fd, &a) == 0 && ::fstat(again, &b) == 0 && a.st_dev == b.st_dev &&
                    a.st_ino == b.st_ino;
  ::close(again);
  return same;
}

}  // namespace

std::string ExternalBufferName(unsigned uid, int32_t n) {
  return "/tervalin-" + std::to_string(uid) + "-" + std::to_string(n);
}

uint8_t* MapExternalBuffer(const std::string& name, bool create) {
  const int fd = ::shm_open(name.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Only a buffer of this user that nobody else may open is trusted.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0 ||
      (st.st_size < kExternalBufferBytes && ::ftruncate(fd, kExternalBufferBytes) != 0)) {
    ::close(fd);
    return nullptr;
  }
  void* p = ::mmap(nullptr, kExternalBufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

void UnmapExternalBuffer(uint8_t* memory) {
  if (memory != nullptr) ::munmap(memory, kExternalBufferBytes);
}

BufferClaim ClaimExternalBuffer(const std::string& name, ExternalBuffer& b) {
  b = {};
  // A few rounds: a buffer can vanish between opening and locking it when its clock ends.
  for (int round = 0; round < 4; ++round) {
    int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool created = fd >= 0;
    if (!created) {
      if (errno != EEXIST) return BufferClaim::kFailed;
      fd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
      if (fd < 0) {
        if (errno == ENOENT) continue;
        return BufferClaim::kFailed;
      }
    }
    if (!LockWhole(fd)) {
      const int why = errno;
      ::close(fd);
      if (why == EAGAIN || why == EACCES) return BufferClaim::kInUse;
      return BufferClaim::kFailed;
    }
    if (!created && !StillNamed(fd, name)) {
      ::close(fd);
      continue;
    }
    if (!Trusted(fd)) {
      ::close(fd);
      return BufferClaim::kFailed;
    }
    void* p = ::mmap(nullptr, kExternalBufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
      if (created) ::shm_unlink(name.c_str());
      ::close(fd);
      return BufferClaim::kFailed;
    }
    b.memory = static_cast<uint8_t*>(p);
    b.name = name;
    b.fd = fd;
    StoreLength(b.memory, 0);  // a line a dead clock left half taken is dropped
    return BufferClaim::kClaimed;
  }
  return BufferClaim::kFailed;
}

void ReleaseExternalBuffer(ExternalBuffer& b) {
  if (b.memory == nullptr) return;
  // A line being executed (it switched or closed its own buffer) counts as taken: its
  // sender stops waiting.
  if (b.busy) StoreLength(b.memory, 0);
  UnmapExternalBuffer(b.memory);
  ::shm_unlink(b.name.c_str());
  if (b.fd >= 0) ::close(b.fd);
  b = {};
}

bool ExternalBufferInUse(const std::string& name) {
  const int fd = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct flock lk {};
  lk.l_type = F_WRLCK;
  lk.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_OFD_GETLK, &lk) == 0 && lk.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

bool ExternalBufferEmpty(uint8_t* memory) {
  return LoadLength(memory) == 0;
}

bool PutExternalLine(uint8_t* memory, std::string_view line) {
  if (line.empty() || line.size() > static_cast<size_t>(kExternalBufferChars)) return false;
  if (!ExternalBufferEmpty(memory)) return false;
  std::memcpy(memory + 1, line.data(), line.size());
  StoreLength(memory, static_cast<uint8_t>(line.size()));
  return true;
}

void SetExternalBuffer(System& sys, int32_t n) {
  CloseExternalBuffer(sys);
  const std::string name = ExternalBufferName(::geteuid(), n);
  switch (ClaimExternalBuffer(name, sys.commands.external)) {
    case BufferClaim::kClaimed:
      break;
    case BufferClaim::kInUse:
      std::cerr << "tervalin: EXTERN " << n << ": another running clock uses this external "
                << "command buffer; choose another number. This clock takes no external "
                << "commands.\n";
      break;
    case BufferClaim::kFailed:
      std::cerr << "tervalin: EXTERN " << n << ": the external command buffer " << name
                << " cannot be made, or it is not this user's alone. This clock takes no "
                << "external commands.\n";
      break;
  }
}

void PollExternalBuffer(System& sys) {
  ExternalBuffer& b = sys.commands.external;
  if (b.memory == nullptr) return;
  const uint8_t length = std::min<uint8_t>(LoadLength(b.memory), kExternalBufferChars);
  if (length == 0) return;
  b.busy = true;
  const std::string from = b.name;
  const std::string line(reinterpret_cast<const char*>(b.memory + 1), length);
  sys.commands.buffer = line;
  if (line.compare(0, 4, "TEXT") != 0) {
    // Run like a line typed at the command prompt.
    sys.core.pending_key = 'P';
    KeyAction(sys);
  } else if (ExecuteLine(sys, line, true) == KeywordCode("TEXT")) {
    overlay::DrawTextItem(sys.video, sys.commands.program.overlay_text);
  }
  // The line may have named another buffer (EXTERN) or none: the buffer it came from was
  // emptied when it was let go, and only the buffer it came from is emptied here (`b` is
  // the system's current buffer, whichever that is now).
  if (b.memory != nullptr && b.name == from) StoreLength(b.memory, 0);
  b.busy = false;
}

void CloseExternalBuffer(System& sys) {
  ReleaseExternalBuffer(sys.commands.external);
}

}  // namespace tvl::commands
