#pragma once
// Reading a country file in the cty.dat format of the contest and logging programs: an entity
// line "Name: CQ: ITU: Continent: Lat: Lon: UTC offset: Primary prefix:" (longitude and offset
// west positive; a "*" before the primary prefix marks an entity that counts for WAE only),
// then its prefixes and exact calls ("=") separated by commas and ended by ";", each with
// optional overrides (cq) [itu] <lat/lon> {continent} ~offset~.

#include <optional>
#include <string>
#include <vector>

namespace tvl::hamdb {

// What a prefix or an exact call sets: the entity's values with the overrides applied.
struct Station {
  int entity = 0;  // index into CtyFile::entities
  std::string cq, itu, continent;
  double latitude_deg = 0, longitude_deg = 0;  // north and east positive
  double utc_offset_h = 0;                     // east positive
  bool operator==(const Station&) const = default;
};

struct CtyEntity {
  std::string name;
  std::string primary;  // as written, without the "*" (e.g. "K", "3D2/c", "GM/s")
  bool wae_only = false;
  Station station;  // the entity's own values
  int line = 0;     // where its entity line is
};

struct CtyEntry {
  std::string call;  // upper case
  bool exact = false;
  Station station;
};

struct CtyFile {
  std::vector<CtyEntity> entities;
  std::vector<CtyEntry> entries;  // in file order
};

struct CtyError {
  int line = 0;
  std::string message;
};

// The file's contents, or the first malformed line.
std::optional<CtyFile> ReadCtyFile(const std::string& text, CtyError& error);

}  // namespace tvl::hamdb
