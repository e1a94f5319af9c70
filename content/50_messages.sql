-- Numbered console texts.
INSERT INTO Msg_Data (ID, Message) VALUES
(1, 'Make your selection:'),
(5, 'That is not a valid option.'),
(2017, 'No saved captain was found. Start a new game first.'),
(2018, 'The save file could not be opened or read. The details were written to VK_Log.txt.');
