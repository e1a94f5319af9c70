-- Fragments of enemy captains' names. A name is an optional prefix (1-8)
-- joined to a stem (42-47, written capitalised: after a prefix it is put in
-- lower case) and an optional suffix (86-95), e.g. "Kor" + "dravak" + "ir".
INSERT INTO Name_DB (ID, Fragment) VALUES
-- Prefixes.
(1, 'Kor'),
(2, 'Vel'),
(3, 'Ash'),
(4, 'Thul'),
(5, 'Mar'),
(6, 'Zen'),
(7, 'Ost'),
(8, 'Gra'),
-- Stems.
(42, 'Dravak'),
(43, 'Essen'),
(44, 'Morrek'),
(45, 'Tarek'),
(46, 'Vyn'),
(47, 'Sollan'),
-- Suffixes.
(86, 'ir'),
(87, 'an'),
(88, 'os'),
(89, 'eth'),
(90, 'ul'),
(91, 'ax'),
(92, 'ine'),
(93, 'ov'),
(94, 'ek'),
(95, 'ara');
