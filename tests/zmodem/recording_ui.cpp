// SPDX-License-Identifier: GPL-3.0-or-later
// The recording TransferUi.

#include "tests/zmodem/recording_ui.h"

// Each callback appends its value to a list of its own under one mutex, so calls may come from the
// engine's thread while the test looks on. The readers return copies made under the same lock,
// which stay valid while recording goes on. Order is kept within a list, but not between lists.
void RecordingUi::SetStatusText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_statuses.push_back(text);
}

void RecordingUi::SetProgress(int percent) {
    std::lock_guard lock(m_mutex);
    m_progress.push_back(percent);
}

void RecordingUi::ShowMessage(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(text);
}

void RecordingUi::EnableMainWindow(bool enable) {
    std::lock_guard lock(m_mutex);
    // Only calls that enable the window count; a disable leaves no trace.
    if (enable) {
        ++m_enables;
    }
}

std::vector<std::string> RecordingUi::Messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> RecordingUi::Statuses() const {
    std::lock_guard lock(m_mutex);
    return m_statuses;
}

std::vector<int> RecordingUi::Progress() const {
    std::lock_guard lock(m_mutex);
    return m_progress;
}

int RecordingUi::Enables() const {
    std::lock_guard lock(m_mutex);
    return m_enables;
}

void RecordingUi::FileSkipped(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_skipped.push_back(name);
}

std::vector<std::string> RecordingUi::Skipped() const {
    std::lock_guard lock(m_mutex);
    return m_skipped;
}
