#include "settings/settings_file.h"

namespace zez {
namespace settingsfile {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kVersionKey = "version";
constexpr std::string_view kListenAtStartKey = "listen_at_start";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<bool> ParseSwitch(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

}  // namespace

std::string Encode(const ProgramSettings& settings) {
  std::string text = "; zezivavuzaD1.0 的设置，请在程序的“工具”→“设置”里修改。\r\n";
  text += std::string(kVersionKey) + "=" + std::to_string(kVersion) + "\r\n";
  text += std::string(kListenAtStartKey) + "=" + (settings.listenAtStart ? "1" : "0") + "\r\n";
  return text;
}

std::optional<ProgramSettings> Decode(std::string_view text) {
  if (text.size() > kMaxSize) return std::nullopt;
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());

  ProgramSettings settings;
  bool versionSeen = false;
  bool listenSeen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;

    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    // The version comes first, so that nothing of another version is read.
    if (!versionSeen) {
      if (key != kVersionKey || value != std::to_string(kVersion)) return std::nullopt;
      versionSeen = true;
    } else if (key == kListenAtStartKey && !listenSeen) {
      const std::optional<bool> on = ParseSwitch(value);
      if (!on) return std::nullopt;
      settings.listenAtStart = *on;
      listenSeen = true;
    } else {
      return std::nullopt;  // an unknown key, or one given twice
    }
  }
  if (!versionSeen) return std::nullopt;
  return settings;
}

}  // namespace settingsfile

FileSettingsStore::FileSettingsStore(std::string path, StoreFiles& files)
    : path_(NativePath(std::move(path))), files_(files) {}

SettingsLoad FileSettingsStore::LoadSettings() {
  const FileBytes file = files_.ReadWhole(path_, settingsfile::kMaxSize);
  switch (file.status) {
    case ReadStatus::Read:
      break;
    case ReadStatus::TooLarge:
      return {.source = SettingsSource::Damaged};
    case ReadStatus::Failed:
      return {.source =
                  files_.IsMissing(path_) ? SettingsSource::NotSaved : SettingsSource::Unreadable};
  }
  const std::optional<ProgramSettings> settings = settingsfile::Decode(file.bytes);
  if (!settings) return {.source = SettingsSource::Damaged};
  return {.settings = *settings, .source = SettingsSource::Read};
}

bool FileSettingsStore::SaveSettings(const ProgramSettings& settings) {
  // The data folder beside the program is made if it went, as the store's
  // first command makes it.
  const std::string folder = FolderOf(path_);
  if (!folder.empty() && files_.IsMissing(folder) && !files_.CreateFolder(folder)) return false;
  return ReplaceFileAtomically(files_, path_, settingsfile::Encode(settings)) ==
         ReplaceResult::Replaced;
}

}  // namespace zez
