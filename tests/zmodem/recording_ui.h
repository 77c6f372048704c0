// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TransferUi that records what the user would have seen.

#include "zmodem/transfer_ui.h"

#include <mutex>
#include <string>
#include <vector>

// Stands in for the user interface in engine tests: the overrides store what they are told, and
// the const readers hand it back by value for the test to compare. Nothing is ever removed, so the
// lists cover the object's whole life.
class RecordingUi final : public TransferUi {
public:
    void SetStatusText(const std::string& text) override;
    void SetProgress(int percent) override;
    void ShowMessage(const std::string& text) override;
    void EnableMainWindow(bool enable) override;
    void FileSkipped(const std::string& name) override;

    std::vector<std::string> Messages() const;
    std::vector<std::string> Statuses() const;
    std::vector<int> Progress() const;
    int Enables() const;
    std::vector<std::string> Skipped() const;

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_statuses;
    std::vector<int> m_progress;
    std::vector<std::string> m_skipped;
    int m_enables = 0;
};
