#pragma once

// An icon in the task tray of the desktop with a hint and a balloon message. The component
// keeps its state itself; a QSystemTrayIcon shows it where the desktop has a tray (made when
// the icon is first shown), so without a tray the component still answers what it would show.

#include <memory>
#include <string>

#include "platform/vcl/component.h"

class QIcon;
class QSystemTrayIcon;

// The picture in front of a balloon's text.
enum TBalloonFlags { bfNone, bfInfo, bfWarning, bfError };

class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* owner);
    ~TTrayIcon() override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // The picture of the image list it shows; -1 its own.
    int IconIndex = -1;

    TBalloonFlags BalloonFlags = bfNone;
    std::string BalloonTitle;
    std::string BalloonHint;
    // Shows the balloon with the title, text and flags as they stand; an empty title and text
    // take the shown balloon's text away.
    void ShowBalloonHint();
    // How often a balloon was shown, for those who cannot see the tray.
    int BalloonShows() const { return balloon_shows_; }
    // The picture the tray shows: the application's icon, or, while it has none, a picture of
    // the component's own (a tray icon without a picture is not shown at all).
    static QIcon Picture();

private:
    // The native icon, when the desktop has a tray.
    QSystemTrayIcon* Native();

    bool visible_ = false;
    std::string hint_;
    int balloon_shows_ = 0;
    std::unique_ptr<QSystemTrayIcon> native_;
};
