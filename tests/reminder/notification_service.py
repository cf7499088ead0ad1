#!/usr/bin/python3
"""A small notification service for the reminder's tests.

Implements org.freedesktop.Notifications on the session bus named by
DBUS_SESSION_BUS_ADDRESS, keeps every notification it is given, and answers
the test's own interface (org.kelvo.TestNotifications): Shown() lists the
notifications as (id, summary, body, actions, timeout), Closed() the ids the
client asked it to close, Invoke(id, key) emits
ActionInvoked as a click on an action would, Dismiss(id) emits
NotificationClosed with reason 2 (closed by the user). Prints "ready" once it
owns the name.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
TEST = "org.kelvo.TestNotifications"


class Service(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.shown = []
        self.closed = []

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        nid = len(self.shown) + 1
        self.shown.append((dbus.UInt32(nid), summary, body, list(actions), dbus.Int32(timeout)))
        return nid

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("kelvo-test", "Kelvo", "1", "1.2")

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.closed.append(dbus.UInt32(nid))
        self.NotificationClosed(nid, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.method(TEST, in_signature="", out_signature="a(ussasi)")
    def Shown(self):
        return dbus.Array(self.shown, signature="(ussasi)")

    @dbus.service.method(TEST, in_signature="", out_signature="au")
    def Closed(self):
        return dbus.Array(self.closed, signature="u")

    @dbus.service.method(TEST, in_signature="us", out_signature="")
    def Invoke(self, nid, key):
        self.ActionInvoked(nid, key)

    @dbus.service.method(TEST, in_signature="u", out_signature="")
    def Dismiss(self, nid):
        self.NotificationClosed(nid, 2)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = Service(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    # The test closes standard input when it is done; the service ends then.
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *a: loop.quit())
    loop.run()
    del name, service


if __name__ == "__main__":
    main()
