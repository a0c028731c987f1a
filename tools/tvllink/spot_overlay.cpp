/*
 * Keeps the placed spots and turns them into the clock's overlay records. The band table gives
 * each spot a colour, and SpotList holds a bounded list, newest first, with one spot per call.
 * OverlayLines formats the worked station and then the spots through PlaceLine.
 * WriteFileAtomically replaces the overlay file through a temporary file beside it, so a reader
 * sees either the old file or the new one, each whole.
 */
#include "tvllink/spot_overlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tvl::link {

namespace {

struct Band {
  double low_khz, high_khz;
  const char* name;
  int colour;
};

// The amateur bands (the widest allocation of the three regions) and their colours: those
// that stay readable on the sea and on land by day and by night (not 1, 2, 9 and 10, the
// ocean and land colours of the maps, nor 4 and 12, the text background and the edge);
// white (15) is kept for the station being worked.
constexpr Band kBands[] = {
    {1800, 2000, "160m", 13},      {3500, 4000, "80m", 5},       {5250, 5450, "60m", 6},
    {7000, 7300, "40m", 14},       {10100, 10150, "30m", 6},     {14000, 14350, "20m", 11},
    {18068, 18168, "17m", 3},      {21000, 21450, "15m", 8},     {24890, 24990, "12m", 8},
    {28000, 29700, "10m", 0},      {50000, 54000, "6m", 13},     {70000, 71000, "4m", 5},
    {144000, 148000, "2m", 14},    {222000, 225000, "1.25m", 6}, {420000, 450000, "70cm", 11},
    {1240000, 1300000, "23cm", 3},
};

// A linear search with both bounds inclusive, and the first match wins; 14025.0 lies in
// 14000..14350, which gives "20m" and colour 11.
const Band* FindBand(double khz) {
  for (const Band& b : kBands) {
    if (khz >= b.low_khz && khz <= b.high_khz) return &b;
  }
  return nullptr;
}

}  // namespace

int BandColour(double khz) {
  const Band* b = FindBand(khz);
  return b != nullptr ? b->colour : 7;
}

std::string_view BandName(double khz) {
  const Band* b = FindBand(khz);
  return b != nullptr ? b->name : "?";
}

void SpotList::Add(PlacedSpot spot) {
  // Removing any earlier spot of the call before the push keeps each call at most once; the trim
  // then drops the oldest from the back, and a capacity of 0 leaves the list empty.
  std::erase_if(spots_, [&](const PlacedSpot& s) { return s.call == spot.call; });
  spots_.push_front(std::move(spot));
  while (spots_.size() > capacity_) spots_.pop_back();
}

bool SpotList::Expire(Clock::time_point now) {
  const size_t before = spots_.size();
  // A spot exactly max_age_ old stays; only strictly older ones go.
  std::erase_if(spots_, [&](const PlacedSpot& s) { return now - s.heard > max_age_; });
  return spots_.size() != before;
}

std::string PlaceLine(LatLon where, std::string_view label, int colour) {
  // Colour digits: d gives d; "1" then d gives 10 + d.
  const std::string option =
      colour >= 10 ? "1" + std::to_string(colour - 10) : std::to_string(std::clamp(colour, 0, 9));
  // With two decimals, a place at 40.714, -74.006 is written "40.71 -74.01 ".
  char position[40];
  std::snprintf(position, sizeof position, "%.2f %.2f ", where.lat_deg, where.lon_deg);
  std::string line = position;
  line += label;
  line += " !" + option;
  // An overlong record is emptied rather than cut, and OverlayLines then leaves it out, so a long
  // label drops that spot or station entirely.
  if (line.size() > 80) line.clear();
  return line;
}

std::vector<std::string> OverlayLines(const std::deque<PlacedSpot>& spots,
                                      const std::optional<WorkedStation>& worked) {
  std::vector<std::string> lines;
  auto add = [&](std::string line) {
    if (!line.empty()) lines.push_back(std::move(line));
  };
  if (worked)
    add(PlaceLine(worked->where, worked->call + " " + worked->locator, kWorkedStationColour));
  for (const PlacedSpot& s : spots) {
    add(PlaceLine(s.where, s.call + " " + s.frequency, BandColour(s.khz)));
  }
  return lines;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // The temporary sits in the target's directory so that the rename stays within one file system,
  // and the leading dot hides it from ordinary listings.
  std::string temp = dir + "/." + base + ".XXXXXX";
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  const int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) return fail("cannot create a file beside it");
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A write cut short by a signal is retried, and a short write continues from `done`.
      if (errno == EINTR) continue;
      const int why = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      // close and unlink may change errno, so the write's error is restored before fail formats
      // it.
      errno = why;
      return fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // The fsync error is saved before close can overwrite it; when close fails as well, its error is
  // reported instead.
  int why = errno;
  const bool closed = ::close(fd) == 0;
  if (!closed) why = errno;
  if (!synced || !closed) {
    ::unlink(temp.c_str());
    errno = why;
    return fail("cannot flush");
  }
  // rename puts the new file in place in one step, so the old file stays whole up to this point.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = errno;
    ::unlink(temp.c_str());
    errno = why;
    return fail("cannot rename");
  }
  return true;
}

}  // namespace tvl::link
