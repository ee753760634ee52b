// Fuzz target: what the publisher services read from outside. The first byte picks the reader,
// the rest is its input: the token answer of the account service, an access token's payload, and
// the stored form of the offline analytics queue. Each must reject bad input with an exception
// or an empty result, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "publisher/Jwt.h"
#include "publisher/SegmentOfflineEvent.h"
#include "publisher/ServiceResponses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
            case 0: (void)RefreshTokenResponse::Parse(input); break;
            case 1: (void)ErrorResponse::ParseResponseForErrorInfo(500, input); break;
            case 2: (void)Jwt::ExtractPayload(input); break;
            default: (void)SegmentOfflineEventQueue::Deserialise(input); break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

#ifdef PUBLISHER_FUZZ_WRITE_SEED
// Writes a stored queue of two events, as the game stores it, to the file named by the argument.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    SegmentOfflineEventQueue queue;
    queue.Enqueue(std::make_shared<SegmentOfflineEvent>("Login Succeeded", engine::sdk::OrderedJson{{"userName", "acct-1"}}));
    queue.Enqueue(std::make_shared<SegmentOfflineEvent>("Game Started", engine::sdk::OrderedJson::object()));
    std::ofstream(argv[1], std::ios::binary) << '\x03' << queue.Serialise();
    return 0;
}
#endif
