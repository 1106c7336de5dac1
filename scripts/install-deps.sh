#!/usr/bin/env bash
# Installs the Debian packages that building and testing the suite needs, if any are missing,
# and those named on the command line besides (scripts/build-deb.sh names its checker).
# Runs apt-get as root, or through sudo for another user.
#   scripts/install-deps.sh [PACKAGE]...
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    libboost-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libusb-1.0-0-dev libjpeg-dev
    qt6-multimedia-dev libopencv-imgproc-dev libopencv-imgcodecs-dev # camera viewer: capture, ellipse search
    xvfb # an X server without a screen: the camera viewer's test on a real X display
    dbus-daemon # a private message bus for the tests of the suspend lock
    hershey-fonts-data fonts-dejavu-core fonts-ipafont-gothic
    python3-ezdxf # an independent DXF reader that checks the files the writer makes
    python3-shapely python3-pyclipper # the peers the outline benchmarks are measured beside
    desktop-file-utils # checks the menu entries
    libxml2-utils shared-mime-info libglib2.0-bin # check the MIME types as a desktop reads them
    man-db # renders the manual pages that the install tree's test checks
    librsvg2-bin # renders the program icons (scripts/render-icons.sh)
    gerbv         # an independent Gerber viewer that renders the files the writer makes
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
run_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}
export DEBIAN_FRONTEND=noninteractive
run_root apt-get update -qq
run_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
