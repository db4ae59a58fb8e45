# The program's desktop identity, shared by the install rules and the install tests: the
# reverse-DNS id that names the desktop entry, the AppStream metadata and the icons, and the
# pixel sizes of the hicolor icons.
set(GPA_APP_ID org.example.jidian)
set(GPA_ICON_SIZES 16 32 48 64 128 256)
