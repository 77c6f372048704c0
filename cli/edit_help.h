/*
 * Holds the action list of the edit command's help as one constant string, laid out exactly as it
 * is to appear.
 */
#pragma once
// What lumetra-cli edit --help says of each action, one line each; the
// guides in docs/ say the same at more length.

namespace cli {

// The raw literal keeps line breaks, column alignment and the backslash in "\," as typed; it ends
// at the first closing parenthesis followed directly by a double quote, so the text must not
// contain that pair. The code that performs the actions compares words of its own and does not
// read this list, so a new or renamed action has to be entered here by hand. The closing example
// clicks satellite 3, double-clicks TP 17, types 11778 into control 1007 and 27500 into 1010,
// clicks button 1014 and presses OK.
inline constexpr const char* kEditActionsHelp =
    R"(Actions (gestures, performed in order; ROWS: "No" values such as 1,4-6 or all):
  sat=N tp=N                 click the satellite row, select the TP row whose "No" is N
  all                        the "All Channels" button
  group=G                    choose favourite group G (0 to 7)
  rename-group=NAME          NAME typed into the group combo
  select=ROWS favselect=ROWS select channel rows, favourite rows
  add-fav                    "==>"
  fav-delete fav-del-key     "Fav Delete", the Delete key in the favourites list
  up down fav-up fav-down    the channel and favourite "Up" and "Down" buttons
  sort=LIST:COL              click header COL (from 0) of satellites, tps, channels or favourites
  tp-delete ch-delete        "TP Delete", "Ch Delete"
  tp-del-key ch-del-key      the Delete key in the TP list, in the channel list
  move-to=N move-to-enter=N  N typed into "move to", then "Go" or Enter
  undo ctrl-z                Edit > Undo (greyed: nothing happens), Ctrl+Z
  drag=N drag-fav            drag the selected channels onto channel row N, onto the favourites
  dbl-sat=N dbl-tp=N dbl-ch=N
                             double-click the row whose "No" is N (opens its dialog)
  add-tp add-channel serial-set
                             Add > Transponder, Add > Channel (greyed), Transmit > Serial Set
  answer=ITEMS               right after a gesture that opens a dialog: ID=TEXT types TEXT into
                             edit ID (\, is a comma), ID clicks button ID, ID:N chooses item N
                             of list ID, a last ok or cancel presses it (none: cancel); after a
                             question: save, discard or cancel
  find=TEXT                  Edit > Find with TEXT (find= is Escape)
  export=LIST                print satellites, tps, channels or favourites as CSV
  export-csv=PATH            File > Export as CSV to PATH
  open=PATH open-recent=N close
                             File > Open, File > Recent Files item N, the close box
  restore-version=N          File > Restore Version, version N (1 the newest)
  resize=WxH                 the window's frame dragged to W x H pixels
  column-width=LIST:COL:PX   header COL's right edge dragged to a width of PX pixels
  send=PATH receive          Transmit > Send Data with PATH, Receive Data, run to their end
  cancel-after=BYTES         right after send= or receive: Cancel once BYTES have moved
Message boxes are printed on stderr as "message: TEXT", questions as "question: TEXT".
Example: lumetra-cli edit F.bin --save sat=3 dbl-tp=17 answer=1007=11778,1010=27500,1014,ok)";

} // namespace cli
