// Helpers for the content tests: hand-built containers and a message recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace kelvo {

struct RawEntry {
    std::vector<uint8_t> compressed;
    uint16_t uncompressedLength = 0;
};

inline void PutBigEndian16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A container laid out byte by byte, independently of the container writer.
inline std::vector<uint8_t> RawContainer(const std::vector<RawEntry>& entries) {
    uint32_t length = 4;
    for (const RawEntry& e : entries) length += 4 + static_cast<uint32_t>(e.compressed.size());
    std::vector<uint8_t> out;
    PutBigEndian16(out, length);
    PutBigEndian16(out, 1);
    PutBigEndian16(out, 11);
    for (const RawEntry& e : entries) {
        PutBigEndian16(out, static_cast<uint32_t>(e.compressed.size()));
        PutBigEndian16(out, e.uncompressedLength);
        out.insert(out.end(), e.compressed.begin(), e.compressed.end());
    }
    PutBigEndian16(out, 0);
    PutBigEndian16(out, 0);
    return out;
}

// Records every message shown while it lives, and answers OK.
class MessageRecorder {
  public:
    MessageRecorder()
        : previous_(SetMessageHandler([this](const MessageRequest& request) {
              messages.push_back(request);
              return MessageResult::Ok;
          })) {}
    ~MessageRecorder() { SetMessageHandler(std::move(previous_)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageRequest> messages;

  private:
    MessageHandler previous_;
};

}  // namespace kelvo
