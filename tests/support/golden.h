#pragma once
// Exact comparison of a rendered screen with a stored golden PNG in tests/golden/.
// TVL_UPDATE_GOLDEN=1 rewrites the golden instead (and skips the test); on a mismatch the
// actual image and a difference image (differing pixels red, the rest dimmed) are written
// to golden_out/ beside the build and the test fails.

#include <string>

#include "platform/png_image.h"

namespace tvl::test {

// The difference image: pixels that differ (or lie outside `want`) red, the rest dimmed.
platform::Image DiffImage(const platform::Image& want, const platform::Image& got);

// Compares `got` with tests/golden/<name>.png. `what` names the picture in the failure
// message ("the test card"). Ends the calling test's check with a fatal failure or a skip,
// so call it last.
void ExpectMatchesGolden(const platform::Image& got, const std::string& name,
                         const std::string& what);

}  // namespace tvl::test
