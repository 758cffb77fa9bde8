// Test support: Form1 on the headless backend with every process-wide record reset, in a
// temporary folder that TEMP names, with ProgramFiles and TEMP/TMP under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "app/basis.h"
#include "app/wizard_state.h"
#include "platform/environment.h"
#include "platform/rtl.h"
#include "platform/vcl/headless_backend.h"
#include "registry/registry_state.h"
#include "support/installer_session.h"
#include "support/memory.h"

class InstallerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ProgramFiles", "TEMP", "TMP"}) {
      const char* value = rtl::envLookup(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    // Test processes run side by side: each fixture takes a folder no other one has.
    std::random_device random;
    do {
      folder_ = std::filesystem::temp_directory_path() / ("vk2m-form-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder_));
    std::filesystem::create_directories(folder_ / "temp");
    setEnv("ProgramFiles", "C:\\Program Files");
    setEnv("TEMP", (folder_ / "temp").c_str());
    setEnv("TMP", nullptr);
    resetAll();
  }

  void TearDown() override {
    resetAll();
    for (const auto& [name, value] : saved_) setEnv(name.c_str(), value ? value->c_str() : nullptr);
    std::filesystem::remove_all(folder_);
  }

  static void setEnv(const char* name, const char* value) {
    if (value)
      rtl::envSet(name, value);
    else
      rtl::envUnset(name);
  }

  static void resetAll() {
    Application->Reset();
    Form1 = nullptr;
    headlessBackend().reset();
    setWindowBackend(&headlessBackend());
    resetInstallerSession();
    resetRegistryState();
    resetWizard();
    resetWorkingMemory();
    memoryState.closeRequest = requestMainWindowClose;
  }

  // Creates Form1; its FormCreate runs and shows the start page.
  void createForm() { Application->CreateForm(Form1); }

  std::filesystem::path folder_;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};
