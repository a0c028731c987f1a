#pragma once
// Run-time state of the video subsystem.

namespace tvl::video {

struct State {};

}  // namespace tvl::video
