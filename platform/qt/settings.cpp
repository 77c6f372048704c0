// SPDX-License-Identifier: GPL-3.0-or-later
// Settings on QSettings: ~/.config/Lumetra/Lumetra.conf, an INI file.

#include "platform/settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>

namespace plat {

// Keeps text values and lists in a QSettings object behind the header's opaque pointer, so callers
// need no Qt types; strings pass through Q on the way in and S on the way out.
struct SettingsImpl {
    std::unique_ptr<QSettings> settings;
};

namespace {

QString Q(const std::string& utf8) {
    // Going through c_str() ends the text at its first NUL character.
    return QString::fromUtf8(utf8.c_str());
}

std::string S(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

Settings::Settings() : m_impl(std::make_unique<SettingsImpl>()) {
    m_impl->settings =
        std::make_unique<QSettings>(QStringLiteral("Lumetra"), QStringLiteral("Lumetra"));
}

Settings::Settings(const std::string& folder) : m_impl(std::make_unique<SettingsImpl>()) {
    m_impl->settings = std::make_unique<QSettings>(
        Q(folder) + QStringLiteral("/Lumetra/Lumetra.conf"), QSettings::IniFormat);
}

Settings::~Settings() = default;

std::string Settings::Value(const std::string& key) const {
    // A missing key gives an invalid QVariant, whose toString() is empty, so it reads the same as
    // a stored empty text.
    return S(m_impl->settings->value(Q(key)).toString());
}

void Settings::SetValue(const std::string& key, const std::string& value) {
    m_impl->settings->setValue(Q(key), Q(value));
}

std::vector<std::string> Settings::List(const std::string& key) const {
    std::vector<std::string> out;
    // A value held as a single string converts to a list of one entry, a missing key to an empty
    // list.
    for (const QString& v : m_impl->settings->value(Q(key)).toStringList())
        out.push_back(S(v));
    return out;
}

void Settings::SetList(const std::string& key, const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& v : values)
        list.push_back(Q(v));
    m_impl->settings->setValue(Q(key), list);
}

void Settings::Sync() {
    m_impl->settings->sync();
}

} // namespace plat
