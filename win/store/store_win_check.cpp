// Checks the command store on real Windows files: a folder with a Chinese
// name, adds and a delete written through MoveFileExW, and a reopen that
// reads back exactly what was written. Exit code 0 when all holds.
#include <windows.h>

#include <cstdio>
#include <string>

#include "store/file_command_store.h"
#include "store/store_format.h"

namespace {

std::string Utf8(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, s.data(), n, nullptr, nullptr);
  return s;
}

int Fail(const char* what) {
  std::fprintf(stderr, "store check failed: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  if (GetTempPathW(MAX_PATH, temp) == 0) return Fail("GetTempPathW");
  std::wstring folder = std::wstring(temp) + L"zez 存储检查";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring file = folder + L"\\yysb.dat";
  DeleteFileW(file.c_str());

  const std::string path = Utf8(file.c_str());
  {
    zez::FileCommandStore empty(path);
    if (empty.OpenCommandStore()) return Fail("a missing file opened");
  }
  const std::string bytes = zez::storefile::EncodeStore({}, zez::storefile::kPassword);
  {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Fail("create");
    DWORD written = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    if (!ok || written != bytes.size()) return Fail("write");
  }
  {
    zez::FileCommandStore store(path);
    if (!store.OpenCommandStore()) return Fail("open");
    store.AddCommand("记事本", "notepad.exe");
    store.AddCommand("画图", "mspaint.exe \"C:\\图片\\a b.png\"");
    store.AddCommand("计算器", "calc.exe");
    store.DeleteCommand(1);
    store.CloseCommandStore();
  }
  zez::FileCommandStore reopened(path);
  if (!reopened.OpenCommandStore()) return Fail("reopen");
  const auto records = reopened.ListCommands();
  if (records.size() != 2 || records[0].phrase != "画图" ||
      records[0].programPath != "mspaint.exe \"C:\\图片\\a b.png\"" ||
      records[1] != zez::CommandRecord{2, "计算器", "calc.exe"})
    return Fail("records read back");
  if (GetFileAttributesW((file + L".tmp").c_str()) != INVALID_FILE_ATTRIBUTES)
    return Fail("temporary file left behind");

  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
  std::puts("store check passed");
  return 0;
}
