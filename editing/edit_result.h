// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation on the tables reports back: the messages the window
// shows for it, whether it was refused, the name of the step it makes and
// the records it touched, so that a list can select them.

#include <string>
#include <vector>

// The records a step changed, by kind.
struct Touched {
    std::vector<int> channels; // channel record numbers
    std::vector<int> favSlots; // entries of the favourites table
    std::vector<int> tps;      // TP numbers (slot + 1)
    std::vector<int> sats;     // satellite numbers
    int favGroup = -1;         // the group whose entries or name changed

    bool Empty() const {
        return channels.empty() && favSlots.empty() && tps.empty() && sats.empty() && favGroup < 0;
    }
    // Adds what other touched.
    void Add(const Touched& other);
};

struct EditResult {
    // The message boxes the window shows, in order ("Favorite Max 200").
    std::vector<std::string> messages;
    // Nothing changed, for the reason in the first message; a dialog then
    // stays open with what the user typed.
    bool refused = false;
    // The step's name as the Edit menu shows it ("Delete 12 channels").
    std::string step;
    Touched touched;
    // Steps with the same non-empty key that follow each other are one step
    // (a group name typed key by key).
    std::string mergeKey;

    static EditResult Refusal(std::string message) {
        EditResult r;
        r.messages.push_back(std::move(message));
        r.refused = true;
        return r;
    }
};

// "1 channel", "12 channels".
std::string CountText(std::size_t n, const char* one, const char* many);
