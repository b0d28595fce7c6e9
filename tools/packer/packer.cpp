// Host tool: appends a payload carrying the given runtime files, and its
// trailer, to the loader stub.
//   zez_packer --stub <stub.exe> --out <program.exe> <file>...
// The folder identifier and the key come from the carried files, so that
// builds carrying different files never share a working folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loader/payload_format.h"
#include "tools/packer/pack_keys.h"

namespace fs = std::filesystem;
using namespace zez::loader;

namespace {

bool ReadFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Usage() {
  std::fprintf(stderr, "usage: zez_packer --stub <stub.exe> --out <program.exe> <file>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path stubPath, outPath;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--stub" && i + 1 < argc) {
      stubPath = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (stubPath.empty() || outPath.empty() || inputs.empty()) return Usage();

  std::vector<PackedFile> files;
  for (const fs::path& input : inputs) {
    PackedFile file{input.filename().string(), {}};
    if (!ReadFile(input, file.content)) {
      std::fprintf(stderr, "zez_packer: cannot read %s\n", input.c_str());
      return 1;
    }
    if (!IsPlainFileName(file.name)) {
      std::fprintf(stderr, "zez_packer: unusable file name %s\n", file.name.c_str());
      return 1;
    }
    files.push_back(std::move(file));
  }
  std::vector<uint8_t> image;
  if (!ReadFile(stubPath, image)) {
    std::fprintf(stderr, "zez_packer: cannot read %s\n", stubPath.c_str());
    return 1;
  }

  const std::vector<uint8_t> records = BuildRecords(files);
  const PackKeys keys = PackKeysFor(records);
  const std::vector<uint8_t> payload = BuildPayload(records, keys.folderIdentifier, keys.key);
  if (payload.empty() || payload.size() > INT32_MAX) {
    std::fprintf(stderr, "zez_packer: cannot compress the payload\n");
    return 1;
  }
  const std::vector<uint8_t> trailer = BuildTrailer(static_cast<int32_t>(payload.size()));
  image.insert(image.end(), payload.begin(), payload.end());
  image.insert(image.end(), trailer.begin(), trailer.end());

  // Read it back as the loader will before anything is written.
  const auto check = ReadPayloadFromImage(image);
  if (Failed(check)) {
    std::fprintf(stderr, "zez_packer: the packed program does not read back: %s\n",
                 std::string(LoaderErrorMessage(std::get<LoaderError>(check))).c_str());
    return 1;
  }

  const fs::path temporary = outPath.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    if (!out) {
      std::fprintf(stderr, "zez_packer: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  std::error_code error;
  fs::permissions(temporary, fs::status(stubPath).permissions(), error);  // executable as the stub
  fs::rename(temporary, outPath, error);
  if (error) {
    std::fprintf(stderr, "zez_packer: cannot write %s\n", outPath.c_str());
    return 1;
  }
  std::printf("zez_packer: %s: %zu files, working folder %s\n", outPath.c_str(), files.size(),
              WorkingFolderName(keys.folderIdentifier).c_str());
  return 0;
}
