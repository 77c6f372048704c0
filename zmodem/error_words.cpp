// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's error codes in words.

#include "zmodem/error_words.h"

#include <cstring>

namespace {

std::string Seconds(int ms) {
    const int s = (ms + 500) / 1000;
    return std::to_string(s < 1 ? 1 : s) + (s == 1 ? " second" : " seconds");
}

std::string TimeOutWords(const ZmSession& session) {
    // A read cut short by a deadline of the engine's own says how long it
    // waited; a stream that kept coming without what was asked for, not.
    const char* what = session.m_isSender      ? "No answer from the box"
                       : session.m_senderHeard ? "No data from the box"
                                               : "No answer from the box";
    if (session.m_waitedMs <= 0) {
        return session.m_isSender ? "The box did not answer what was sent"
                                  : "The box did not send what was asked for";
    }
    return std::string(what) + " for " + Seconds(session.m_waitedMs);
}

} // namespace

std::string ErrorInWords(const ZmSession& session) {
    if (!session.zmError && session.zmErrorText[0] == '\0') {
        return {};
    }
    const std::string code(session.zmErrorText, strnlen(session.zmErrorText, 6));
    std::string words;
    if (code == "ZMD004" || code == "ZMD006") {
        words = "A frame from the box failed its check";
    } else if (code == "ZMD005") {
        words = "A block of data from the box was longer than any sender sends";
    } else if (code == "ZMD007") {
        words = "The sender's file information could not be read";
    } else if (code == "ZMD008") {
        words = "A header from the box held a character that is no hex digit";
    } else if (code == "ZMD009") {
        words = TimeOutWords(session);
    } else if (code == "ZMD010") {
        words = "The box cancelled the transfer";
    } else if (code == "ZMD011") {
        words = "The sender cancelled the transfer";
    } else {
        words = "The transfer went wrong";
    }
    return words + " (" + code + ")";
}

std::string FailureInWords(const ZmSession& session) {
    std::string last = !session.m_failureText.empty() ? session.m_failureText
                       : session.zmError              ? ErrorInWords(session)
                                                      : std::string();
    if (session.m_firstCause.empty() || session.m_firstCause == last) {
        return last;
    }
    return last.empty() ? session.m_firstCause : session.m_firstCause + ". " + last;
}
