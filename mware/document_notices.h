#pragma once

// The database's list of document listeners. A subscription is a handle that ends the
// listening when it goes, whichever of the two (database or listener) goes first, so a window
// torn down in any order leaves nothing dangling.

#include "mware/document_listener.h"

#include <memory>
#include <vector>

namespace mware {

class DocumentNotices {
    struct Listeners {
        std::vector<DocumentListener*> entries;
        bool notifying = false;
        bool again = false; // a change made by a listener while the notices ran
    };

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        // Stops the notices now; later calls do nothing.
        void End();

    private:
        friend class DocumentNotices;
        Subscription(const std::shared_ptr<Listeners>& list, DocumentListener* listener);
        std::weak_ptr<Listeners> list_;
        DocumentListener* listener_ = nullptr;
    };

    DocumentNotices();
    // A copied database has listeners of its own: none at first.
    DocumentNotices(const DocumentNotices&);
    DocumentNotices& operator=(const DocumentNotices&);

    [[nodiscard]] Subscription Subscribe(DocumentListener& listener);
    // Tells every listener, in the order they subscribed. A notice raised by a listener is
    // folded into one more round after this one.
    void Notify(const TProp_Cad& props);

private:
    std::shared_ptr<Listeners> list_;
};

} // namespace mware
