// The machine's facts on Windows: the registry's processor and edition names, the system's
// own version (RtlGetVersion, which is not subject to the compatibility shims of GetVersionEx),
// the process's peak working set.
#include <windows.h>
#include <psapi.h>

#include <string>

#include "system/machine_facts.h"
#include "system/machine_facts_system.h"
#include "system/win32_support.h"

namespace {

// A text value of the registry under HKEY_LOCAL_MACHINE, "" when it cannot be read.
std::string machine_registry_text(const wchar_t* key, const wchar_t* value) {
  wchar_t text[256] = {};
  DWORD bytes = sizeof text - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
      ERROR_SUCCESS)
    return "";
  return utf8_text(text);
}

}  // namespace

std::string processor_model() {
  // The name comes padded with spaces on some processors.
  const std::string name = machine_registry_text(
      L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"ProcessorNameString");
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') + 1 - first);
}

int64_t peak_memory_bytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<int64_t>(counters.PeakWorkingSetSize);
}

std::string kernel_name() {
  using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto get_version = ntdll == nullptr ? nullptr
                                      : reinterpret_cast<RtlGetVersionCall>(reinterpret_cast<void*>(
                                            GetProcAddress(ntdll, "RtlGetVersion")));
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (get_version == nullptr || get_version(&version) != 0) return fact_unknown;
  return "Windows " + std::to_string(version.dwMajorVersion) + "." +
         std::to_string(version.dwMinorVersion) + "." + std::to_string(version.dwBuildNumber) +
         " x86_64";
}

std::string distribution_name() {
  const std::string product = machine_registry_text(
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"ProductName");
  return product.empty() ? fact_unknown : product;
}

bool utc_time(time_t t, struct tm& utc) { return gmtime_s(&utc, &t) == 0; }
