#include "commands/external_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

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

void SetExternalBuffer(System& sys, int32_t n) {
  CloseExternalBuffer(sys);
  ExternalBuffer& b = sys.commands.external;
  b.name = ExternalBufferName(::geteuid(), n);
  b.memory = MapExternalBuffer(b.name, true);
  if (b.memory == nullptr) {
    b.name.clear();
    return;
  }
  StoreLength(b.memory, 0);
}

void PollExternalBuffer(System& sys) {
  ExternalBuffer& b = sys.commands.external;
  if (b.memory == nullptr) return;
  const uint8_t length = std::min<uint8_t>(LoadLength(b.memory), kExternalBufferChars);
  if (length == 0) return;
  b.busy = true;
  const std::string line(reinterpret_cast<const char*>(b.memory + 1), length);
  sys.commands.buffer = line;
  if (line.compare(0, 4, "TEXT") != 0) {
    // Run like a line typed at the command prompt.
    sys.core.pending_key = 'P';
    KeyAction(sys);
  } else if (ExecuteLine(sys, line, true) == KeywordCode("TEXT")) {
    overlay::DrawTextItem(sys.video, sys.commands.program.overlay_text);
  }
  StoreLength(b.memory, 0);
  b.busy = false;
}

void CloseExternalBuffer(System& sys) {
  ExternalBuffer& b = sys.commands.external;
  if (b.memory == nullptr) return;
  UnmapExternalBuffer(b.memory);
  ::shm_unlink(b.name.c_str());
  b = {};
}

}  // namespace tvl::commands
