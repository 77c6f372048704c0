// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/undo_history.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace {

// Every table of ChannelTables an edit can change, in the order of the
// ChangedTable bits.
constexpr auto kTables =
    std::make_tuple(&ChannelTables::m_headWord, &ChannelTables::m_sats, &ChannelTables::m_satNames,
                    &ChannelTables::m_tps, &ChannelTables::m_favNames, &ChannelTables::m_order,
                    &ChannelTables::m_favs, &ChannelTables::m_channels);

// Keeps edits as steps holding the changed tables before and after, and moves through them by
// copying those tables back. ForEachTable pairs each table with a bit, ChangedTables builds a mask
// from the differences, and CopyTables copies what a mask names. m_done splits the deque: steps
// below it are done, the rest can be redone.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <class F> void ForEachTable(F&& f) {
    // The comma fold runs left to right, so a table's place in kTables is its bit; a table added
    // there needs the ChangedTable bit of the same position.
    std::apply(
        [&](auto... member) {
            int bit = 0;
            (f(member, bit++), ...);
        },
        kTables);
}

} // namespace

std::uint32_t ChangedTables(const ChannelTables& a, const ChannelTables& b) {
    std::uint32_t mask = 0;
    ForEachTable([&](auto member, int bit) {
        if (!SameBytes(a.*member, b.*member))
            mask |= 1u << bit;
    });
    return mask;
}

void CopyTables(std::uint32_t mask, const ChannelTables& from, ChannelTables& to) {
    ForEachTable([&](auto member, int bit) {
        if (mask & (1u << bit))
            to.*member = from.*member;
    });
}

void UndoHistory::Record(const ChannelTables& before, const ChannelTables& after, std::string name,
                         Touched touched, const std::string& mergeKey) {
    const std::uint32_t changed = ChangedTables(before, after);
    // An edit without effect returns before the truncation below, so the undone steps can still be
    // redone.
    if (changed == 0)
        return;
    ++m_revision;
    m_steps.resize(m_done); // what was undone cannot be redone after a new step
    if (!mergeKey.empty() && !m_steps.empty() && m_steps.back().mergeKey == mergeKey) {
        EditStep& last = m_steps.back();
        // The step keeps its own "before" of every table it held, and takes
        // this one's for the tables only this one changed.
        CopyTables(changed & ~last.changed, before, last.before);
        // Widened only after the copy above, which needs the old mask: with 8 held and 40 changed,
        // 40 & ~8 = 32 took just the order table's earlier content.
        last.changed |= changed;
        CopyTables(last.changed, after, last.after);
        last.name = std::move(name);
        last.touched.Add(touched);
        // Typed back to where it started: no step at all.
        if (ChangedTables(last.before, last.after) == 0) {
            // Tables the step does not hold are untouched in both copies and compare equal, so
            // only the held ones decide this.
            m_steps.pop_back();
            m_done = m_steps.size();
        }
        return;
    }
    EditStep step;
    step.name = std::move(name);
    step.mergeKey = mergeKey;
    step.touched = std::move(touched);
    step.changed = changed;
    CopyTables(changed, before, step.before);
    CopyTables(changed, after, step.after);
    m_steps.push_back(std::move(step));
    if (m_steps.size() > UNDO_STEPS_KEPT)
        m_steps.pop_front();
    m_done = m_steps.size();
}

const EditStep* UndoHistory::NextUndo() const {
    return CanUndo() ? &m_steps[m_done - 1] : nullptr;
}

const EditStep* UndoHistory::NextRedo() const {
    return CanRedo() ? &m_steps[m_done] : nullptr;
}

const EditStep* UndoHistory::Undo(ChannelTables& tables) {
    if (!CanUndo())
        return nullptr;
    ++m_revision;
    // With three steps done, Undo takes index 2 and leaves m_done at 2, where Redo finds the same
    // step. The returned pointer leads into the deque, so use it before the next Record or Clear.
    const EditStep& step = m_steps[--m_done];
    CopyTables(step.changed, step.before, tables);
    return &step;
}

const EditStep* UndoHistory::Redo(ChannelTables& tables) {
    if (!CanRedo())
        return nullptr;
    ++m_revision;
    const EditStep& step = m_steps[m_done++];
    CopyTables(step.changed, step.after, tables);
    return &step;
}

void UndoHistory::Clear() {
    ++m_revision;
    m_steps.clear();
    m_done = 0;
}
