#pragma once

// The requests the driver answers, one JSON object each, and their answers. Every request
// that gives input only checks that its target is there and usable, posts the input and is
// answered at once; what the input does is for the client to wait for. The list of requests
// and their fields is in README.md.

#include <QJsonObject>

#include <functional>

namespace ui_driver {

using Reply = std::function<void(const QJsonObject& answer)>;

// Answers the request through reply: at once, or for "idle" once the events posted before it
// are handled and the event loop has nothing left to do.
void AnswerRequest(const QJsonObject& request, const Reply& reply);

} // namespace ui_driver
