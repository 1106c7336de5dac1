/*
 * Keeps the listeners in a shared list that the notifier owns and each subscription handle refers
 * to weakly, so either may go first. Notify walks copies of that list and repeats while listeners
 * cause further changes.
 */
#include "mware/document_notices.h"

#include <algorithm>

namespace mware {

DocumentNotices::Subscription::Subscription(const std::shared_ptr<Listeners>& list,
                                            DocumentListener* listener)
    : list_(list), listener_(listener) {}

DocumentNotices::Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), listener_(other.listener_) {
    other.listener_ = nullptr;
}

DocumentNotices::Subscription&
DocumentNotices::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The handle's former listener must leave its list before the new one is taken over, or it
        // would stay registered with no handle to remove it.
        End();
        list_ = std::move(other.list_);
        listener_ = other.listener_;
        other.listener_ = nullptr;
    }
    return *this;
}

DocumentNotices::Subscription::~Subscription() {
    End();
}

void DocumentNotices::Subscription::End() {
    // The lock fails once the list is gone, and then there is nothing to remove.
    if (std::shared_ptr<Listeners> list = list_.lock()) {
        auto& entries = list->entries;
        entries.erase(std::remove(entries.begin(), entries.end(), listener_), entries.end());
    }
    list_.reset();
    listener_ = nullptr;
}

DocumentNotices::DocumentNotices() : list_(std::make_shared<Listeners>()) {}

DocumentNotices::DocumentNotices(const DocumentNotices&) : DocumentNotices() {}

DocumentNotices& DocumentNotices::operator=(const DocumentNotices&) {
    return *this; // the listeners belong to the database they subscribed to
}

DocumentNotices::Subscription DocumentNotices::Subscribe(DocumentListener& listener) {
    // The list holds a bare pointer, so the listener must live until its handle ends.
    list_->entries.push_back(&listener);
    return Subscription(list_, &listener);
}

void DocumentNotices::Notify(const TProp_Cad& props) {
    // This reference keeps the list alive through the loop even if a listener destroys the
    // notifier.
    const std::shared_ptr<Listeners> list = list_;
    if (list->notifying) {
        list->again = true;
        return;
    }
    list->notifying = true;
    do {
        // Cleared before the round, so a change made during it is kept. If the first of two
        // listeners changes the document, the nested call only sets the flag, the second is still
        // told, and then both are told again.
        list->again = false;
        // A copy: listeners may subscribe or leave while being told. One that left during this
        // round is not told any more.
        const std::vector<DocumentListener*> round = list->entries;
        for (DocumentListener* listener : round) {
            const auto& now = list->entries;
            if (std::find(now.begin(), now.end(), listener) != now.end())
                listener->PropsChanged(props);
        }
    } while (list->again);
    list->notifying = false;
}

} // namespace mware
