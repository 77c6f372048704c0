// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's one way to change the tables: every operation runs as a step
// of the undo history, and gestures made of several operations (a drag of
// many places) are one step. An operation is a function of editing/ taking
// the tables and its arguments and returning an EditResult (channel_edits.h,
// fav_edits.h, tp_edits.h, channel_record_edits.h); the ordering tools join
// them in the same form.

#include "editing/edit_result.h"
#include "editing/undo_history.h"

#include "db/channel_tables.h"

#include <string>
#include <utility>

class EditSession {
public:
    explicit EditSession(ChannelTables& tables) : m_tables(tables) {}
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    const ChannelTables& Tables() const { return m_tables; }

    // Runs op(tables, args...) (an operation of editing/) as one step, or as
    // part of the step a Begin has opened.
    template <class Op, class... Args> EditResult Apply(Op&& op, Args&&... args) {
        Begin();
        EditResult result = op(m_tables, std::forward<Args>(args)...);
        m_groupTouched.Add(result.touched);
        if (!m_named)
            m_groupName = result.step;
        End(result.mergeKey);
        return result;
    }
    // Opens a step that the operations until the matching End share; the
    // outermost pair counts. name, when given, names the whole step.
    void Begin(const std::string& name = {});
    void End(const std::string& mergeKey = {});

    UndoHistory& History() { return m_history; }
    const UndoHistory& History() const { return m_history; }
    // "Undo Delete 12 channels", or "Undo" when there is nothing to undo.
    std::string UndoText() const;
    std::string RedoText() const;
    const EditStep* Undo() { return m_history.Undo(m_tables); }
    const EditStep* Redo() { return m_history.Redo(m_tables); }

private:
    ChannelTables& m_tables;
    UndoHistory m_history;
    ChannelTables m_before;
    int m_depth = 0;
    std::string m_groupName;
    bool m_named = false;
    Touched m_groupTouched;
};

// Begin and End around a scope: the operations run in it are one step.
class EditScope {
public:
    EditScope(EditSession& session, const std::string& name) : m_session(session) {
        m_session.Begin(name);
    }
    ~EditScope() { m_session.End(); }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    EditSession& m_session;
};
