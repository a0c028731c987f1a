#pragma once
// The external command buffer: another program of the same user hands the clock one
// command line at a time. The buffer is a shared-memory object "/tervalin-<uid>-<n>" (n
// given by EXTERN) of 161 bytes: a length byte, then up to 160 characters. The sender
// writes the text first and the length byte last, and waits until the clock has set the
// length back to 0 before it writes the next line.

#include <cstdint>
#include <string>

namespace tvl {
struct System;
}

namespace tvl::commands {

inline constexpr int kExternalBufferChars = 160;
inline constexpr int kExternalBufferBytes = kExternalBufferChars + 1;

struct ExternalBuffer {
  uint8_t* memory = nullptr;  // the mapped buffer; null when none is set
  std::string name;           // its shared-memory name, removed again at the end
  bool busy = false;          // a line is being executed
};

// "/tervalin-<uid>-<n>".
std::string ExternalBufferName(unsigned uid, int32_t n);
// Maps the shared buffer named by n, creating it when missing (readable and writable by
// this user only); a buffer owned by anyone else, or open to others, is refused. The
// length byte is set to 0. Returns the mapping or nullptr.
uint8_t* MapExternalBuffer(const std::string& name, bool create);
void UnmapExternalBuffer(uint8_t* memory);

// EXTERN n: this run's buffer becomes the one named by n.
void SetExternalBuffer(System& sys, int32_t n);
// Once per main-loop pass: executes a waiting line and empties the buffer.
void PollExternalBuffer(System& sys);
// At the end: unmap and remove the buffer.
void CloseExternalBuffer(System& sys);

}  // namespace tvl::commands
