// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history: each step keeps, of the tables it changed, their
// content before and after it, so that Undo and Redo give back the tables
// byte for byte as they were.

#include "editing/edit_result.h"

#include "db/channel_tables.h"

#include <cstdint>
#include <deque>
#include <string>

// The steps kept; older ones are dropped.
inline constexpr std::size_t UNDO_STEPS_KEPT = 100;

struct EditStep {
    std::string name;
    std::string mergeKey;
    Touched touched;
    // One bit per table that differs; only those tables are held below.
    std::uint32_t changed = 0;
    ChannelTables before;
    ChannelTables after;
};

// The bits of EditStep::changed, one per table.
enum ChangedTable : std::uint32_t {
    CHANGED_HEAD_WORD = 1u << 0,
    CHANGED_SATS = 1u << 1,
    CHANGED_SAT_NAMES = 1u << 2,
    CHANGED_TPS = 1u << 3,
    CHANGED_FAV_NAMES = 1u << 4,
    CHANGED_ORDER = 1u << 5,
    CHANGED_FAVS = 1u << 6,
    CHANGED_CHANNELS = 1u << 7,
};

// Bit per table of ChannelTables whose content differs between a and b.
std::uint32_t ChangedTables(const ChannelTables& a, const ChannelTables& b);
// Copies the tables of mask from `from` into `to`.
void CopyTables(std::uint32_t mask, const ChannelTables& from, ChannelTables& to);

class UndoHistory {
public:
    // Records the change from before to after as a step; nothing when they
    // are equal. A step whose merge key is the one of the step just done
    // (and not undone) joins it.
    void Record(const ChannelTables& before, const ChannelTables& after, std::string name,
                Touched touched, const std::string& mergeKey);
    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // The step Undo, or Redo, would take back or do again.
    const EditStep* NextUndo() const;
    const EditStep* NextRedo() const;
    // Puts tables back as before the last step done, or as after the next
    // undone one; the step, or nullptr when there is none.
    const EditStep* Undo(ChannelTables& tables);
    const EditStep* Redo(ChannelTables& tables);
    // Starts a new history (Open, Receive, Restore Version).
    void Clear();
    std::size_t Size() const { return m_steps.size(); }
    // Changes at every step recorded, undone, redone or cleared, so that
    // what shows the history can tell cheaply whether it is still current.
    unsigned long Revision() const { return m_revision; }

private:
    unsigned long m_revision = 0;
    std::deque<EditStep> m_steps;
    std::size_t m_done = 0; // steps done; those behind it are undone
};
