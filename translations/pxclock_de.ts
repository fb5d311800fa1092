<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AlarmCheck</name>
    <message>
        <source>Alarm Clock: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>There is not enough memory to complete<byte value="xd"/>the requested operation! Try closing<byte value="xd"/>unused applications or reconfiguring<byte value="xd"/>Windows to free additional memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to release allocated memory! Memory<byte value="xd"/>may have been corrupted by another application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Error #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your disk quota is used up! Delete some files<byte value="xd"/>and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large for this disk!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid DOS function!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid filename or directory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many files open!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file handle!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file access code!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid drive!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove current directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk read error! File may be damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk is write protected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive is empty! Please insert~a diskette and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC error in data!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk seek error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown media type!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sector not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer is out of paper!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device write fault!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device read fault!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware failure!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceImage</name>
    <message>
        <source>
is not a compatible image file!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageReader</name>
    <message>
        <source>reading was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, which needs %3; the limit is %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: this is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not a picture that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is damaged: it ends before the picture does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is damaged or in a form that cannot be decoded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Invalid settings name [%1] %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenElement</name>
    <message>
        <source>Hour Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MinuteHand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digit Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Pellarix Clock keeps the time in a small window
that stays on top of the others.

It belongs to the Pellarix suite, with its own
file and picture browsers and messages.

Click the menu button or the right mouse button
on the clock for the preferences, the alarm
and the help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlarmSetDialog</name>
    <message>
        <source>Don&apos;t &amp;Bother Me with Alarms!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify Me by Displaying this &amp;Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and Playing this &amp;Sound (leave blank for none):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at this &amp;Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files|*.*|Sound|</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlertDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAskUserDialog</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TClockForm</name>
    <message>
        <source>PX Clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Alarm...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title &amp;Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Topic Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Using the Clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program written by the Pellarix team<byte value="xd"/>Help written by the Pellarix documentation team</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TClockSetupDialog</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen &amp;Element:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Analog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Digital</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;VCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default &amp;Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cen&amp;ter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Clock Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files|*.*|Bitmaps|*.BMP;*.PCX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileSearchProgressDialog</name>
    <message>
        <source>Searching entire drive...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files Found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to stop the search?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Pellarix Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type a word to look for:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TImageSelectorDialog</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> does not exist!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPMultiImage</name>
    <message>
        <source>Unable to read the %1 picture
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSelectorDialog</name>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INI Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &amp;Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show File &amp;Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search Entire Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
is not a valid location! A location must
point to an existing directory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
