#pragma once
// A list of handlers with removal by token. A handler removed while a notification runs is not
// called by it any more, and a handler may remove itself.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Harbix::Achievement {

template <class... Args>
class Notification {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int token = ++m_lastToken;
        m_handlers.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(m_handlers, [token](const Entry& e) { return e.token == token; });
    }
    std::size_t Count() const { return m_handlers.size(); }

    void Notify(Args... args) const {
        std::vector<int> tokens;
        tokens.reserve(m_handlers.size());
        for (const Entry& e : m_handlers) tokens.push_back(e.token);
        for (int token : tokens) {
            auto found = std::find_if(m_handlers.begin(), m_handlers.end(),
                                      [token](const Entry& e) { return e.token == token; });
            if (found == m_handlers.end()) continue;
            // A copy, so that a handler removing itself does not destroy what is running.
            const Handler handler = found->handler;
            if (handler) handler(args...);
        }
    }

  private:
    struct Entry {
        int token = 0;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    int m_lastToken = 0;
};

}  // namespace Harbix::Achievement
