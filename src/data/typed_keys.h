#pragma once
// Which typed characters the message-line boxes take: only ASCII reaches the radio's display,
// and the clipboard keys' codes (Ctrl+C, Ctrl+V, Ctrl+X) are dropped. Every face's key filter
// asks here; the frequency cells have theirs beside the grid (isFrequencyKey).
namespace hb {

bool isMessageLineKey(char32_t c);

}  // namespace hb
