/*
 * Checks supplyDesktopSessionEnvironment against a table of starting environments. Each case runs
 * with HOME pointing into a private temporary folder. The fixture saves and clears the five
 * variables involved before the test and restores them afterwards, so the process environment is
 * left as it was found.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/rtl.h"

namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {"HOME", "XDG_CACHE_HOME", "ProgramFiles", "TEMP", "TMP"};

class DesktopSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = rtl::envLookup(name);
      // An unset variable is recorded as nullopt, so that TearDown removes it again instead of
      // setting it to an empty value.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      rtl::envUnset(name);
    }
    // Test processes run side by side: each fixture takes a folder no other one has.
    std::random_device random;
    // create_directory returns false when the name already exists, so another random number is
    // drawn until a fresh folder is claimed.
    do {
      root_ = fs::temp_directory_path() / ("vk2m-session-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
    fs::create_directories(root_ / "home");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        rtl::envSet(name.c_str(), value->c_str());
      else
        rtl::envUnset(name.c_str());
    }
    fs::remove_all(root_);
  }
  static std::string env(const char* name) {
    const char* value = rtl::envLookup(name);
    // "(unset)" stands apart from an empty value, which lets the cases tell an empty variable from
    // a missing one.
    return value ? value : "(unset)";
  }
  fs::path root_;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Each case runs against the environment the previous one left. HOME and all four inputs are
// therefore set or removed again at the start of every case.
TEST_F(DesktopSession, SuppliesWhatIsUnsetAndLeavesWhatIsSet) {
  const std::string home = (root_ / "home").string();
  const std::string cache = (root_ / "xdg" / "cache").string();
  struct Case {
    std::optional<std::string> xdg, programFiles, temp, tmp;
    std::string wantProgramFiles, wantTemp, wantTmp;
  };
  const Case cases[] = {
      // Nothing set: both supplied, ~/.cache made.
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, home + "/.local/opt", home + "/.cache", "(unset)"},
      // XDG_CACHE_HOME is preferred, and made with its parents.
      {cache, std::nullopt, std::nullopt, std::nullopt, home + "/.local/opt", cache, "(unset)"},
      // TMP alone is enough: TEMP stays unset.
      {std::nullopt, "D:\\Apps", std::nullopt, "/x/tmp", "D:\\Apps", "(unset)", "/x/tmp"},
      // Set values, even empty ones, are kept.
      {std::nullopt, "", "", std::nullopt, "", "", "(unset)"},
  };
  for (const Case& c : cases) {
    rtl::envSet("HOME", home.c_str());
    auto put = [](const char* name, const std::optional<std::string>& value) {
      if (value)
        rtl::envSet(name, value->c_str());
      else
        rtl::envUnset(name);
    };
    put("XDG_CACHE_HOME", c.xdg);
    put("ProgramFiles", c.programFiles);
    put("TEMP", c.temp);
    put("TMP", c.tmp);
    rtl::supplyDesktopSessionEnvironment();
    EXPECT_EQ(env("ProgramFiles"), c.wantProgramFiles);
    EXPECT_EQ(env("TEMP"), c.wantTemp);
    EXPECT_EQ(env("TMP"), c.wantTmp);
    // The folder check is skipped for an empty TEMP, because an empty path never names a folder.
    if (c.wantTemp != "(unset)" && !c.wantTemp.empty()) {
      EXPECT_TRUE(fs::is_directory(c.wantTemp)) << c.wantTemp;
    }
  }
}

}  // namespace
