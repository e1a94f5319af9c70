-- Rank words in ascending order: enemy captains draw theirs from here.
INSERT INTO Rank_Data (ID, Rank) VALUES
(1, 'Private'),
(2, 'Private First Class'),
(3, 'Sub-Lieutenant'),
(4, 'Lieutenant'),
(5, 'Lieutenant-Commander'),
(6, 'Commander'),
(7, 'Captain'),
(8, 'Commodore'),
(9, 'Admiral');

-- The seven races, one for each faction of the known galaxy:
-- 1 Earth Alliance, 2 Sluikan Imperium, 3 Juslorth Empire,
-- 4 Visar Collectorate, 5 Adent Council, 6 Prokl Unity, 7 Groz Hermiteag.
INSERT INTO Race_Data (ID, Race) VALUES
(1, 'Human'),
(2, 'Sluikan'),
(3, 'Juslorth'),
(4, 'Visar'),
(5, 'Adent'),
(6, 'Prokl'),
(7, 'Groz');

INSERT INTO Dispo_Data (ID, Disposition) VALUES
(1, 'Allied'),
(2, 'Neutral'),
(3, 'Hostile');
