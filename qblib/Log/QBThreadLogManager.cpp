#include "qblib/Log/QBThreadLogManager.h"

#include <stdexcept>

engine::ConcurrentQueue<QBThreadLogManager::Message>& QBThreadLogManager::Messages() {
    static engine::ConcurrentQueue<Message> queue;
    return queue;
}

void QBThreadLogManager::Update() {
    Message message;
    while (!Messages().IsEmpty()) {
        if (!Messages().TryDequeue(message)) continue;
        switch (message.second) {
            // Development builds show the line through the manager's own logger; release
            // builds drop it.
            case LogLevel::DEBUG: QB_DEV_LOG(Log.Debug, message.first); break;
            case LogLevel::WARNING: QB_DEV_LOG(Log.Warning, message.first); break;
            case LogLevel::ERROR: QB_DEV_LOG(Log.Error, message.first); break;
            case LogLevel::INFO: QB_DEV_LOG(Log.Info, message.first); break;
            default: throw std::logic_error("The method or operation is not implemented.");
        }
    }
}
