// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit_session.h"

// Turns table changes into undo steps: the outermost Begin copies the tables, nested pairs only
// count depth, and the outermost End gives the copy and the current tables to the history.
void EditSession::Begin(const std::string& name) {
    if (m_depth++ > 0)
        return;
    m_before = m_tables;
    m_groupName = name;
    m_named = !name.empty();
    m_groupTouched = {};
}

void EditSession::End(const std::string& mergeKey) {
    // An End without a Begin does nothing.
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_history.Record(m_before, m_tables, m_groupName, std::move(m_groupTouched), mergeKey);
    m_groupTouched = {};
    m_groupName.clear();
}

std::string EditSession::UndoText() const {
    const EditStep* step = m_history.NextUndo();
    return step ? "Undo " + step->name : "Undo";
}

std::string EditSession::RedoText() const {
    const EditStep* step = m_history.NextRedo();
    return step ? "Redo " + step->name : "Redo";
}
