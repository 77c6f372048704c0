// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor remembers from one run to the next (window size, column
// widths, recent files, the last folder), as text values under keys like
// "window/size". Nothing is remembered unless the program makes one of
// these: tests and lumetra-cli run without.

#include <memory>
#include <string>
#include <vector>

namespace plat {

struct SettingsImpl;

class Settings {
public:
    // The user's own settings of organisation and application "Lumetra".
    Settings();
    // The same file, kept under folder instead of the user's configuration
    // folder (as if that were folder): for tests.
    explicit Settings(const std::string& folder);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // "" for a missing key.
    std::string Value(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& value);
    std::vector<std::string> List(const std::string& key) const;
    void SetList(const std::string& key, const std::vector<std::string>& values);
    // Writes what was set to the file now (it is written at the end anyway).
    void Sync();

private:
    std::unique_ptr<SettingsImpl> m_impl;
};

} // namespace plat
